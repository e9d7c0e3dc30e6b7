xread
3 2
a 012
b 0x1
;
