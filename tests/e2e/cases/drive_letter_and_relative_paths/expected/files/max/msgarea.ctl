% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin All_Areas Normal . Everything

MsgArea ALL_CHAT
Tag     ALL.CHAT
Desc    Chat
Path    D:\MSG\CHAT
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Drive Board
End MsgArea

MsgDivisionEnd
