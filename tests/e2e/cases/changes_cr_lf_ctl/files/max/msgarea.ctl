% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin FidoNet Normal . FidoNet echomail

MsgArea OS2
Tag     FIDO.OS2
Desc    OS/2 users
Path    msg/os2
ACS     10
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Change Board
End MsgArea

MsgArea GONE
Tag     FIDO.GONE
Desc    Gone from FastEcho
Path    msg/gone
ACS     10
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Change Board
End MsgArea

MsgArea FILES
Tag     FIDO.FILES
Desc    Files
Path    msg/files
ACS     10
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Change Board
End MsgArea

MsgDivisionEnd
