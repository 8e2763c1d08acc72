% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Local Normal . 

MsgArea AC_CREW
Tag     AC.CREW
Desc    Ac.Crew
Path    /m/crew
ACS     Crew
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea AC_TOP
Tag     AC.TOP
Desc    Ac.Top
Path    /m/top
ACS     Top
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea AC_PLUS
Tag     AC.PLUS
Desc    Ac.Plus
Path    /m/plus
ACS     Plus
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea AC_WRAP
Tag     AC.WRAP
Desc    Ac.Wrap
Path    /m/wrap
ACS     Wrap
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea AC_DUP
Tag     AC.DUP
Desc    Ac.Dup
Path    /m/dup
ACS     Dup
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea AC_STAFF
Tag     AC.STAFF
Desc    Ac.Staff
Path    /m/staff
ACS     Staff
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea AC_BOSS
Tag     AC.BOSS
Desc    Ac.Boss
Path    /m/boss
ACS     Boss
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgDivisionEnd
