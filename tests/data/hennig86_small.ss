XREAD
'Small matrix'
4 3
Homo_sapiens 01[12]?
'Pan troglodytes' 1-(01)2
Gorilla 2210
;
ccode [-.;
proc/;
