% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin  Normal . Local areas

MsgArea LOCAL_CHAT
Tag     LOCAL.CHAT
Desc    Chat
Path    C:\MAX\MSG\CHAT
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea

MsgDivisionEnd
