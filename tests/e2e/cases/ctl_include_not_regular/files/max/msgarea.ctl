MsgArea CHAT
Tag LOCAL.CHAT
Path /m/chat
End MsgArea
Include local.ctl
