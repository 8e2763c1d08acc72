MsgDivisionBegin Files Normal . Files
MsgArea UPLOADS
Tag LOCAL.UPLOADS
Path /m/up
End MsgArea
MsgArea DOWN
Tag LOCAL.DOWN
Path /m/down
End MsgArea
MsgDivisionEnd
