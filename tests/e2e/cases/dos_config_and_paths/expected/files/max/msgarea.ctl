% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Local_Areas 0 . Local areas

MsgArea LOCAL_CHAT
Tag     LOCAL.CHAT
Desc    Chat
Path    D:\MSG\CHAT
ACS     0
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  0:0/0 0:0/0 Dos Board
End MsgArea

MsgDivisionEnd
