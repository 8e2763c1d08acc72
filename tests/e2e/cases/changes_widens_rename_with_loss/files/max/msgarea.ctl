% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Local Normal . 

MsgArea REN_READONLY
Tag     REN.READONLY
Desc    Ren.Readonly
Path    /m/r1
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit ReadOnly 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea REN_BARRICADE
Tag     REN.BARRICADE
Desc    Ren.Barricade
Path    /m/r2
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
Barricade MESSAGE barricad.bbs
End MsgArea

MsgArea REN_OVERRIDE
Tag     REN.OVERRIDE
Desc    Ren.Override
Path    /m/r3
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
Override MESSAGE Msg_Enter Sysop
End MsgArea

MsgDivisionEnd
