% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU


MsgArea TEST
Tag     LOCAL.TEST
Desc    Testing
Path    D:\MSG\TEST
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea

MsgDivisionBegin Fido_Net Normal . Fido echoes

MsgArea OS2
Tag     FIDO.OS2
Desc    OS/2 talk
Path    D:\MSG\OS2
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea

MsgArea SYSOP
Tag     FIDO.SYSOP
Desc    Sysops
Path    D:\MSG\SYSOP
ACS     Normal
Style   *.MSG Echo Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea

MsgDivisionEnd


MsgArea 01
Tag     FIDO.OS2
Desc    OS/2 talk
Path    D:\MSG\OS2
ACS     
Style   Squish Echo Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea

MsgArea 03
Tag     FIDO.SYSOP
Desc    Sysops
Path    D:\MSG\SYSOP
ACS     
Style   *.MSG Echo Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea
