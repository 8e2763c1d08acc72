% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Everything Normal . All kinds

MsgArea NET_MAIL
Tag     NET.MAIL
Desc    NET.MAIL Text of sixty-eight characters, written to fill the areadesc field!. Netmail
Path    D:\NET
ACS     65535
Style   *.MSG Net Pvt Pub RealName 
Origin  2:240/100.5 2:240/100.5 Group origin ; not a comment here
% 100%s done
Renum
End MsgArea

MsgArea LOCAL_MSG
Tag     LOCAL.MSG
Desc    LOCAL.MSG Text of sixty-eight characters, written to fill the areadesc field!. Local
Path    D:\LOCAL
ACS     0
Style   *.MSG Local  Pub RealName HighBit 
Origin  65535:65535/65535.65535 65535:65535/65535.65535 Group origin ; not a comment here
% 100%s done
Renum
End MsgArea

MsgArea ECHO_SQUISH
Tag     ECHO.SQUISH
Desc    ECHO.SQUISH Text of sixty-eight characters, written to fill the areadesc field!. 
Path    D:\ECHO
ACS     7
Style   Squish Echo Pub RealName Attach HighBit 
Origin  0:0/0 0:0/0 Group origin ; not a comment here
% 100%s done
Renum
End MsgArea

MsgArea KIND_THREE
Tag     KIND.THREE
Desc    KIND.THREE Text of sixty-eight characters, written to fill the areadesc field!. Kind three
Path    D:\K3
ACS     0
Style   Squish 
Origin  2:240/100 2:240/100 Group origin ; not a comment here
% 100%s done
Renum
End MsgArea

MsgArea ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ_END
Tag     ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ.END
Desc    ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ.END Text of sixty-eight characters, written to fill the ar
Path    PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP
ACS     0
Style   Squish Echo Pub RealName Attach HighBit 
Origin  2:240/100 2:240/100 Group origin ; not a comment here
% 100%s done
Renum
End MsgArea

MsgDivisionEnd
