object F: T
  Caption = 'abc
end
