MsgDivisionBegin Club Normal . The club
MsgArea CHAT
Tag     CLUB.CHAT
Path    /m/club
ACS     Normal
Style   Squish Local
End MsgArea
MsgDivisionEnd
