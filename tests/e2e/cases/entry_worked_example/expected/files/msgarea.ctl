% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Sysop_Only Sysop . Sysop areas

MsgArea SYSOP_CHAT
Tag     SYSOP.CHAT
Desc    SYSOP.CHAT Chat: Sysop chat
Path    D:\MAX\MSG\SYSCHAT
ACS     10
Style   Squish Echo Pub Alias HighBit ReadOnly 
Origin  2:240/100 2:240/100 Example Board
% imported area
End MsgArea

MsgDivisionEnd
