% mine
