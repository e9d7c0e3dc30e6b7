xread
2 2
a QV
b 01
;
