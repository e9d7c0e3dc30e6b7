xread
10000000 0
;
