% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Local Normal . 

MsgArea LOCAL_CHAT
Tag     LOCAL.CHAT
Desc    LOCAL.CHAT Local: 
Path    /m/chat
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
Renum Max 500
End MsgArea

MsgArea Sysop_Only
Tag     LOCAL.SYSOP
Desc    The sysop's own area
Path    /m/sysop
ACS     Sysop
Style   Squish Local  Pvt Alias ReadOnly 
Origin  2:240/100 2:240/100 Behind closed doors
Renum Max 500
Override MESSAGE Msg_Enter Sysop
Override MESSAGE Msg_Reply Sysop
End MsgArea

MsgDivisionEnd

MsgDivisionBegin Fido Normal . 

MsgArea FIDO_OS2
Tag     FIDO.OS2
Desc    OS/2 users
Path    /m/os2
ACS     0
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgDivisionEnd
