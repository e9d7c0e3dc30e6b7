xread
'Exported from Tavik'
12 4
Alpha
0??101230123
Beta_gamma
1-?03210????
'O''Brien'
0012----0000
'2nd form'
11021111????
;
ccode [- 0 3 7.11 [+ 1.2 4.6;
proc/;
