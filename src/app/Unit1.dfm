object Form1: TForm1
  Left = 202
  Top = 96
  Width = 620
  Height = 614
  Caption = 'Afficher un Bitmap transparent'
  Font.Color = clBlack
  Font.Height = -19
  Font.Name = 'Arial'
  Font.Style = [fsBold, fsItalic]
  PixelsPerInch = 96
  TextHeight = 23
  object Label1: TLabel
    Left = 304
    Top = 256
    Width = 11
    Height = 23
    Caption = '1'
  end
  object Label2: TLabel
    Left = 96
    Top = 472
    Width = 11
    Height = 23
    Caption = '2'
  end
  object Label3: TLabel
    Left = 296
    Top = 464
    Width = 11
    Height = 23
    Caption = '3'
  end
  object Label4: TLabel
    Left = 504
    Top = 456
    Width = 11
    Height = 23
    Caption = '4'
  end
  object A: TImage
    Left = 8
    Top = 184
    Width = 192
    Height = 192
    AutoSize = True
    Picture.Data = @bitmap('../panes/A.bmp')
  end
  object Fond: TImage
    Left = 408
    Top = 184
    Width = 192
    Height = 192
    AutoSize = True
    Picture.Data = @bitmap('../panes/Fond.bmp')
  end
  object Image1: TImage
    Left = 208
    Top = 184
    Width = 192
    Height = 192
    AutoSize = True
  end
  object Image2: TImage
    Left = 8
    Top = 384
    Width = 192
    Height = 192
    AutoSize = True
  end
  object Image3: TImage
    Left = 208
    Top = 384
    Width = 192
    Height = 192
    AutoSize = True
  end
  object Image4: TImage
    Left = 408
    Top = 384
    Width = 192
    Height = 192
    AutoSize = True
  end
  object RadioGroup1: TRadioGroup
    Left = 8
    Top = 8
    Width = 593
    Height = 169
    Caption = 'Op'#233'rations '#224' effectuer dans l'#39'ordre'
    Items.Strings = (
      '1- Cr'#233'er un masque correspondant '#224' l'#39'image'
      '2- D'#233'couper avec le masque le contour de l'#39'image (AND)'
      '3- Pr'#233'parer l'#39'image '#224' '#234'tre dessin'#233'e'
      '4- Remplir le trou avec l'#39'image (OR)')
    TabOrder = 0
    OnClick = RadioGroup1Click
  end
end
