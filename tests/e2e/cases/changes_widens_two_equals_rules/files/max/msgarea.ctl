% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Local Normal . 

MsgArea EQ_1
Tag     EQ.1
Desc    Eq.1
Path    /m/e1
ACS     Sysop
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea EQ_2
Tag     EQ.2
Desc    Eq.2
Path    /m/e2
ACS     Sysop
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea EQ_3
Tag     EQ.3
Desc    Eq.3
Path    /m/e3
ACS     Sysop
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea EQ_4
Tag     EQ.4
Desc    Eq.4
Path    /m/e4
ACS     Sysop
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea EQ_5
Tag     EQ.5
Desc    Eq.5
Path    /m/e5
ACS     Sysop
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea EQ_6
Tag     EQ.6
Desc    Eq.6
Path    /m/e6
ACS     >=5=x
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgDivisionEnd
