% the sysop's own file, in parts
Include sub/local.ctl
include missing.ctl

MsgDivisionBegin Fido Normal . Echomail
MsgArea OS2
Tag FIDO.OS2
Path /m/os2
Include inside.ctl
End MsgArea
MsgDivisionEnd
