object PartsForm: TForm
  Left = 0
  Top = 0
  Caption = 'Parts'
  Font.Height = -12
  Font.Name = 'Sans'
  ClientWidth = 400
  ClientHeight = 300
  object PartsGrid: TOrvikGrid
    Left = 0
    Top = 0
    Width = 400
    Height = 260
    Align = alClient
    TabOrder = 0
    ColCount = 3
    RowCount = 6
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
  object StatusBar: TStatusBar
    Left = 0
    Top = 281
    Width = 400
    Height = 19
    Align = alBottom
    TabOrder = 1
    SimpleText = '5 parts'
  end
  object ButtonPanel: TPanel
    Left = 0
    Top = 260
    Width = 400
    Height = 21
    Align = alBottom
    TabOrder = 2
    BevelOuter = bvLowered
  end
end
