% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

Include local.ctl

MsgDivisionBegin Local Normal . 

MsgArea LOCAL_CHAT
Tag     LOCAL.CHAT
Desc    Chat
Path    /m/chat
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea LOCAL_SYSOP
Tag     LOCAL.SYSOP
Desc    Sysop only
Path    /m/sysop
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea LOCAL_SALE
Tag     LOCAL.SALE
Desc    For sale
Path    /m/sale
ACS     Normal
Style   *.MSG Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgDivisionEnd

Include sysop/areas.ctl

MsgDivisionBegin Fido Normal . Fido echomail

MsgArea FIDO_OS2
Tag     FIDO.OS2
Desc    OS/2 users
Path    /m/os2
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgDivisionEnd


MsgArea FIDO_OS2
Tag     FIDO.OS2
Desc    OS/2 users
Path    /m/os2
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

Include last.ctl
