MsgDivisionBegin Files Normal . Files
MsgArea UPLOADS
Tag LOCAL.UPLOADS
Path /m/up
End MsgArea
Include more.ctl
MsgDivisionEnd
