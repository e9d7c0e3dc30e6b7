xread
2 2
a [0?]1
b (-)0
;
