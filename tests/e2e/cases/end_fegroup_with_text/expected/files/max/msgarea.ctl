% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Local Normal . 

MsgArea LOCAL_CHAT
Tag     LOCAL.CHAT
Desc    Chat
Path    /m/chat
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 Quillmoor Point BBS
End MsgArea

MsgDivisionEnd
