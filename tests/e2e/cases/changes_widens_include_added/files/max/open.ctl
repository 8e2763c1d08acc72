MsgArea OPEN
Tag     LOCAL.OPEN
Path    /m/sysop
ACS     Transient
Style   Squish Local
End MsgArea
