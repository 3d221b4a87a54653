object EveryClassForm: TForm
  Caption = 'Every class of the package'
  ClientWidth = 420
  ClientHeight = 240
  object Grid: TOrvikGrid
    Left = 0
    Top = 0
    Width = 420
    Height = 200
    Align = alTop
    ColCount = 3
    RowCount = 4
    FixedCols = 0
    Version = '1.4'
    Author = 'OrvikGrid developers'
  end
  object Pick: TColorPick
    Left = 8
    Top = 208
    Width = 50
    Height = 25
    ForegroundColor = clNavy
    BackgroundColor = clYellow
  end
end
