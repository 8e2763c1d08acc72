% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Fido_Net Normal . Fido echoes

MsgArea 001
Tag     FIDO.OS2
Desc    OS/2 talk
Path    D:\MSG\OS2
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea

MsgArea 003
Tag     FIDO.SYSOP
Desc    Sysops
Path    D:\MSG\SYSOP
ACS     Normal
Style   *.MSG Echo Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea

MsgDivisionEnd

MsgDivisionBegin Fido_Again  . 

MsgArea 1
Tag     FIDO.OS2
Desc    OS/2 talk
Path    D:\MSG\OS2
ACS     
Style   Squish Echo Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea

MsgArea 3
Tag     FIDO.SYSOP
Desc    Sysops
Path    D:\MSG\SYSOP
ACS     
Style   *.MSG Echo Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea

MsgDivisionEnd
