object EveryClassForm: TForm
  Left = 0
  Top = 0
  Caption = 'Every class of the package'
  Font.Height = -12
  Font.Name = 'Sans'
  ClientWidth = 420
  ClientHeight = 240
  object Grid: TOrvikGrid
    Left = 0
    Top = 0
    Width = 420
    Height = 200
    Align = alTop
    TabOrder = 0
    ColCount = 3
    RowCount = 4
    FixedCols = 0
    Version = '1.4'
    Author = 'OrvikGrid developers'
    Columns.PropertyVersion = '1.4'
    Columns.Columns = ()
    Columns.UseOddRowColor = False
    Columns.OddRowColor = 'clWindow'
    Columns.UseEvenRowColor = False
    Columns.EvenRowColor = 'clWindow'
    Columns.LoadData = False
    Columns.DataFileName = ''
    Columns.StripLeading = True
    Columns.StripTrailing = True
    Columns.AddRows = True
  end
  object Pick: TColorPick
    Left = 8
    Top = 208
    Width = 50
    Height = 25
    TabOrder = 1
    ForegroundColor = clNavy
    BackgroundColor = clYellow
  end
end
