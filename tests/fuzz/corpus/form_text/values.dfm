object F: T
  P = (1 -2 'x' #128512 [a] ('y' {00FF}) Form1.Button1)
end
