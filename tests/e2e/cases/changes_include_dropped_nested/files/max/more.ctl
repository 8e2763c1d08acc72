MsgArea DOWN
Tag LOCAL.DOWN
Path /m/down
End MsgArea
MsgDivisionBegin Old Normal . Old files
MsgArea OLD
Path /m/old
End MsgArea
MsgDivisionEnd
