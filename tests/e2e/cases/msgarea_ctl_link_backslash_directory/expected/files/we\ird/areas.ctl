% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin  Normal . Local

MsgArea ONE
Tag     ONE
Desc    One area
Path    msg\one
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea

MsgDivisionEnd
