MsgArea SYSOP
Tag     LOCAL.SYSOP
Path    /m/sysop
ACS     Sysop
Style   Squish Local
End MsgArea
