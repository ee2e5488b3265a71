object Form1: TForm1
  Left = 202
  Caption = 'Op'#233'rations '#224' effectuer dans l'#39'ordre'
  Font.Height = -19
  Font.Style = [fsBold, fsItalic]
  object A: TImage
    AutoSize = True
    Picture.Data = {
      07544269746D61701E000000424D1E000000000000001A0000000C0000000100
      010001001800FFFFFF00}
  end
  object RadioGroup1: TRadioGroup
    Items.Strings = (
      '1- Cr'#233'er un masque' +
      ' correspondant '#224' l''image'
      '2- D'#233'couper')
    OnClick = RadioGroup1Click
  end
end
