object PartsForm: TForm
  Width = 400
  Height = 300
  Caption = 'Parts'
  object PartsGrid: TOrvikGrid
    Left = 0
    Top = 0
    Width = 400
    Height = 260
    Align = alClient
    ColCount = 3
    RowCount = 6
    FixedCols = 0
    Version = '1.4'
    Author = 'OrvikGrid developers'
  end
  object StatusBar: TStatusBar
    Top = 260
    Width = 400
    Height = 19
    SimpleText = '5 parts'
  end
  object ButtonPanel: TPanel
    Top = 279
    Width = 400
    Height = 21
    Align = alBottom
    BevelOuter = bvLowered
  end
end
