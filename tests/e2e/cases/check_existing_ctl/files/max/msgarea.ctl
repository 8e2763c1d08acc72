% edited by hand

MsgDivisionBegin Fido.Net Normal divdisp Fido echoes

MsgArea OS2
Tag     FIDO.OS2
Desc    xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
Path    D:\MSG\OS2;old
End MsgArea

MsgArea My.Area
End MsgArea

MsgArea OS2
End MsgArea

MsgDivisionEnd
