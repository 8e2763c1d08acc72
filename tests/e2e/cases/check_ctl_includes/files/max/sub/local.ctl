MsgDivisionBegin Local Normal . Local areas
MsgArea My.Chat
Tag LOCAL.CHAT
Path /m/chat
End MsgArea
MsgDivisionEnd
Include sub/again.ctl
