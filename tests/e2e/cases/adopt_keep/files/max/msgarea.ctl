% Message areas of Quillmoor Point, kept by hand since 1998.

MsgDivisionBegin Local Normal . Local discussion
	MsgArea CHAT
		tag LOCAL.CHAT
		Description Chat and gossip
		style Squish Pub Private HiBit Loc RealName
		path /var/max/msg/CHAT
		acs Normal
		Origin 2:240/100 2:240/100 Quillmoor Point BBS
		Renum Max 500
	End MsgArea
MsgDivisionEnd

MsgDivisionBegin FidoNet Normal . FidoNet echomail
	MsgArea OS2
		Tag FIDO.OS2
		Desc OS/2 users
		Path /var/max/msg/OS2
		ACS Normal
		Style Squish Echo Pub RealName HighBit
		Origin 2:240/100 2:240/100 Quillmoor Point BBS
		Renum Max 500
		Override Read Sysop
	End MsgArea

	MsgArea LINUX
		Tag FIDO.LINUX
		Desc Linux talk
		Path /var/max/msg/LINUX
		ACS Normal
		Style *.MSG Echo Pub RealName HighBit
		Origin 2:240/100 2:240/100 Quillmoor Point BBS
		Renum Max 500
	End MsgArea

	MsgArea GONE
		Tag FIDO.GONE
		Desc An echo long gone
		Path /var/max/msg/GONE
		Style Squish Echo Pub
	End MsgArea
MsgDivisionEnd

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
