% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Fido_Net Normal . FidoNet echomail

MsgArea OS2
Tag     FIDO.OS2
Desc    OS/2 users
Path    C:\MAX\MSG\OS2
ACS     10
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 My Board
End MsgArea

MsgDivisionEnd
