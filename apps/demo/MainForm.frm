object MainForm: TMainForm
  Left = 40
  Top = 40
  Caption = 'OrvikGrid demo'
  Font.Height = -12
  Font.Name = 'Sans'
  ClientWidth = 760
  ClientHeight = 520
  object Grid: TOrvikGrid
    Left = 0
    Top = 0
    Width = 760
    Height = 501
    Align = alClient
    TabOrder = 0
    ColCount = 8
    RowCount = 41
    FixedCols = 0
    DefaultRowHeight = 34
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goEditing]
    Version = '1.4'
    Author = 'OrvikGrid developers'
    Columns.PropertyVersion = '1.4'
    Columns.Columns = (
      (
        'Country'
        'with flag'
        '(clip)')
      2
      0
      'clBtnFace'
      'clWindow'
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      True
      False
      False
      False
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      False
      False
      False
      False
      0
      1
      2
      2
      1
      1
      1
      0
      (
        'City'
        '(ellipsis)')
      2
      2
      'clBtnFace'
      'clWindow'
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      True
      False
      False
      False
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      False
      False
      False
      False
      1
      0
      2
      0
      1
      1
      1
      0
      (
        'Notes'
        '(word wrap)')
      0
      0
      'clBtnFace'
      'clWindow'
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      True
      False
      False
      False
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      False
      False
      False
      False
      2
      0
      1
      0
      1
      0
      0
      0
      (
        'Change'
        '% a year'
        '(bottom)')
      1
      1
      'clCream'
      'clWindow'
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      True
      False
      False
      False
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      False
      False
      False
      False
      0
      2
      2
      1
      2
      2
      2
      0
      (
        'Winter'
        'mean °C'
        '(centre)')
      1
      1
      'clCream'
      'clWindow'
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      True
      False
      False
      False
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      False
      False
      False
      False
      0
      1
      1
      1
      1
      1
      1
      0
      (
        'Active'
        '(standard)')
      2
      0
      'clBtnFace'
      'clWindow'
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      True
      False
      False
      False
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      False
      False
      False
      False
      0
      0
      2
      0
      1
      1
      1
      1
      0
      False
      (
        'Visited'
        '(check'
        'mark)')
      2
      0
      'clBtnFace'
      'clWindow'
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      True
      False
      False
      False
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      False
      False
      False
      False
      0
      0
      2
      0
      1
      1
      1
      1
      1
      True
      (
        'Liked'
        '(plain)')
      2
      0
      'clBtnFace'
      'clWindow'
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      True
      False
      False
      False
      'clWindowText'
      -11
      'DejaVu Sans'
      'fpDefault'
      8
      False
      False
      False
      False
      0
      0
      2
      0
      1
      1
      1
      1
      2
      False)
    Columns.UseOddRowColor = True
    Columns.OddRowColor = 'clCream'
    Columns.UseEvenRowColor = True
    Columns.EvenRowColor = '$00FFF4E8'
    Columns.LoadData = True
    Columns.DataFileName = 'data/demo.csv'
    Columns.StripLeading = True
    Columns.StripTrailing = True
    Columns.AddRows = True
    OnGetCellCanvasInfo = GridGetCellCanvasInfo
    OnCheckBoxClick = GridCheckBoxClick
    ColWidths = (
      124
      96
      176
      76
      70
      76
      58
      52)
    RowHeights = (
      64
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34
      34)
  end
  object StatusBar: TStatusBar
    Left = 0
    Top = 501
    Width = 760
    Height = 19
    Align = alBottom
    TabOrder = 1
    SimpleText = 'Click a check box; the File menu opens and saves data files.'
  end
  object MainMenu: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&File'
      object OpenItem: TMenuItem
        Caption = '&Open data file...'
        ShortCut = 16463
        OnClick = OpenItemClick
      end
      object SaveItem: TMenuItem
        Caption = '&Save data file as...'
        ShortCut = 16467
        OnClick = SaveItemClick
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object ExitItem: TMenuItem
        Caption = 'E&xit'
        ShortCut = 16465
        OnClick = ExitItemClick
      end
    end
    object RowsMenu: TMenuItem
      Caption = '&Rows'
      object InsertRowItem: TMenuItem
        Caption = '&Insert row'
        ShortCut = 16429
        OnClick = InsertRowItemClick
      end
      object DeleteRowItem: TMenuItem
        Caption = '&Delete row'
        ShortCut = 16430
        OnClick = DeleteRowItemClick
      end
    end
  end
end
