% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Digit_1 Normal . The first digit group

MsgArea DIGIT_ONE
Tag     DIGIT.ONE
Desc    Group 26
Path    D:\ONE
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Digit Board
End MsgArea

MsgDivisionEnd

MsgDivisionBegin Digit_6 Sysop . The last group

MsgArea DIGIT_SIX
Tag     DIGIT.SIX
Desc    Group 31
Path    D:\SIX
ACS     Sysop
Style   *.MSG Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 Digit Board
End MsgArea

MsgDivisionEnd
