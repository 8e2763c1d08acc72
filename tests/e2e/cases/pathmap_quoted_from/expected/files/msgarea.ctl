% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin  Normal . HPFS areas

MsgArea HPFS_CHAT
Tag     HPFS.CHAT
Desc    
Path    /srv/msgs/CHAT
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea

MsgArea HPFS_SALE
Tag     HPFS.SALE
Desc    
Path    /srv/msgs/SALE
ACS     Normal
Style   *.MSG Echo Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea

MsgArea PLAIN_ONE
Tag     PLAIN.ONE
Desc    
Path    /srv/max/ONE
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea

MsgArea OTHER_TWO
Tag     OTHER.TWO
Desc    
Path    E:\OTHER DIR\TWO
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  0:0/0 0:0/0 
End MsgArea

MsgDivisionEnd
