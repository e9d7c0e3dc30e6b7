xread
0 10000000
;
