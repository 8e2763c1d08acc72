% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Echo Normal . 

MsgArea FIDO_OS2
Tag     FIDO.OS2
Desc    OS/2
Path    /m/os2
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Quillmoor
End MsgArea

MsgArea FIDO_LINUX
Tag     FIDO.LINUX
Desc    Linux
Path    /m/linux
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Quillmoor
End MsgArea

MsgDivisionEnd
