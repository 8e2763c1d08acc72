% kept by hand
MsgArea CHAT
Path /m/chat
End MsgArea
