MsgDivisionBegin Files Sysop . File echoes nobody feeds
	MsgArea UPLOADS
		Tag LOCAL.UPLOADS
		Path /var/max/msg/UPLOADS
		Style Squish Local Pvt
	End MsgArea
MsgDivisionEnd

MsgArea LOGOFF
	Path /var/max/msg/LOGOFF
	Desc Leave a comment to the SysOp
	Style Squish Local Pvt
	ACS Normal
End MsgArea
