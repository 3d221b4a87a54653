object EditColumnsDialog: TEditColumnsDialog
  Left = 200
  Top = 120
  Caption = 'Columns property editor'
  Font.Height = -11
  Font.Name = 'DejaVu Sans'
  ClientWidth = 472
  ClientHeight = 390
  BorderStyle = bsDialog
  BorderIcons = [biSystemMenu, biMinimize]
  Position = poScreenCenter
  OnShow = FormShow
  object GroupBox2: TGroupBox
    Left = 8
    Top = 8
    Width = 160
    Height = 342
    Caption = 'Columns'
    Font.Height = -11
    Font.Name = 'DejaVu Sans'
    Font.Style = [fsBold]
    ParentFont = False
    TabOrder = 0
    object ColumnsListBox: TListBox
      Left = 8
      Top = 18
      Width = 144
      Height = 284
      Font.Height = -11
      Font.Name = 'DejaVu Sans'
      Font.Style = []
      ParentFont = False
      OnClick = ColumnsListBoxClick
      OnMouseDown = ColumnsListBoxMouseDown
      OnDragDrop = ColumnsListBoxDragDrop
      OnDragOver = ColumnsListBoxDragOver
      OnEndDrag = ColumnsListBoxEndDrag
      TabOrder = 0
      Style = lbOwnerDrawFixed
      ItemHeight = 13
      OnDrawItem = ColumnsListBoxDrawItem
    end
    object NewColumnButton: TButton
      Left = 8
      Top = 310
      Width = 68
      Height = 25
      Caption = '&New'
      Font.Height = -11
      Font.Name = 'DejaVu Sans'
      Font.Style = []
      ParentFont = False
      OnClick = NewColumnButtonClick
      TabOrder = 1
    end
    object DeleteButton: TButton
      Left = 84
      Top = 310
      Width = 68
      Height = 25
      Caption = '&Delete'
      Font.Height = -11
      Font.Name = 'DejaVu Sans'
      Font.Style = []
      ParentFont = False
      OnClick = DeleteButtonClick
      TabOrder = 2
    end
  end
  object OkButton: TButton
    Left = 232
    Top = 358
    Width = 72
    Height = 25
    Caption = 'OK'
    OnClick = OkButtonClick
    TabOrder = 2
  end
  object ApplyButton: TButton
    Left = 312
    Top = 358
    Width = 72
    Height = 25
    Caption = '&Apply'
    Enabled = False
    OnClick = ApplyButtonClick
    TabOrder = 3
  end
  object CancelButton: TButton
    Left = 392
    Top = 358
    Width = 72
    Height = 25
    Caption = 'Cancel'
    OnClick = CancelButtonClick
    TabOrder = 4
    Cancel = True
    ModalResult = 2
  end
  object Tabs: TTabbedNotebook
    Left = 176
    Top = 8
    Width = 288
    Height = 342
    TabOrder = 1
    object TTabPage
      Left = 4
      Top = 25
      Width = 280
      Height = 313
      Caption = '&Heading'
      TabOrder = 1
      object HeadingPagePanel: TPanel
        Left = 0
        Top = 0
        Width = 280
        Height = 313
        Align = alClient
        TabOrder = 0
        BevelOuter = bvNone
        object TitleLabel: TLabel
          Left = 8
          Top = 8
          Width = 24
          Height = 13
          Caption = 'Title'
          FocusControl = ColumnNameMemo
        end
        object ColumnNameMemo: TMemo
          Left = 8
          Top = 24
          Width = 264
          Height = 56
          TabOrder = 0
          OnEnter = ColumnNameMemoEnter
          OnExit = ColumnNameMemoExit
          ScrollBars = ssVertical
          WordWrap = False
          OnChange = Change
        end
        object WidthLabel: TLabel
          Left = 8
          Top = 92
          Width = 32
          Height = 13
          Caption = 'Width'
          FocusControl = WidthEdit
        end
        object WidthEdit: TEdit
          Left = 56
          Top = 88
          Width = 48
          Height = 21
          TabOrder = 1
          OnExit = WidthEditExit
          OnChange = Change
        end
        object WidthSlider: TTrackBar
          Left = 112
          Top = 84
          Width = 160
          Height = 28
          Enabled = False
          TabOrder = 2
          Max = 400
          TickStyle = tsNone
          OnChange = WidthSliderChange
        end
        object TitleFontLabel: TLabel
          Left = 8
          Top = 124
          Width = 24
          Height = 13
          Caption = 'Font'
          FocusControl = TitleFontNamesCombo
        end
        object TitleFontNamesCombo: TComboBox
          Left = 56
          Top = 120
          Width = 160
          Height = 21
          TabOrder = 3
          Style = csDropDownList
          Sorted = True
          OnChange = TitleFontNamesComboChange
        end
        object TitleFontSizeEdit: TEdit
          Left = 224
          Top = 120
          Width = 48
          Height = 21
          TabOrder = 4
          OnExit = TitleFontSizeEditExit
          OnChange = Change
        end
        object TitleStyleLabel: TLabel
          Left = 8
          Top = 154
          Width = 28
          Height = 13
          Caption = 'Style'
        end
        object TitleBoldButton: TSpeedButton
          Left = 56
          Top = 150
          Width = 23
          Height = 22
          Caption = 'B'
          Font.Height = -11
          Font.Name = 'DejaVu Sans'
          Font.Style = [fsBold]
          ParentFont = False
          OnClick = TitleFontStyleClick
          AllowAllUp = True
          GroupIndex = 1
        end
        object TitleItalicButton: TSpeedButton
          Left = 80
          Top = 150
          Width = 23
          Height = 22
          Caption = 'I'
          Font.Height = -11
          Font.Name = 'DejaVu Sans'
          Font.Style = [fsItalic]
          ParentFont = False
          OnClick = TitleFontStyleClick
          AllowAllUp = True
          GroupIndex = 2
        end
        object TitleUnderlineButton: TSpeedButton
          Left = 104
          Top = 150
          Width = 23
          Height = 22
          Caption = 'U'
          Font.Height = -11
          Font.Name = 'DejaVu Sans'
          Font.Style = [fsUnderline]
          ParentFont = False
          OnClick = TitleFontStyleClick
          AllowAllUp = True
          GroupIndex = 3
        end
        object TitleColorPick: TColorPick
          Left = 136
          Top = 148
          Width = 50
          Height = 25
          TabOrder = 5
          ForegroundColor = clWindowText
          BackgroundColor = clBtnFace
          Glyph.Data = {
            36030000424D3603000000000000360000002800000010000000100000000100
            18000000000000030000C40E0000C40E00000000000000000000008080008080
            0080800080800080800080800080800080800080800080800080800080800080
            8000808000808000808000808000808000808000808000808000808000808000
            8080008080008080008080008080008080008080008080008080008080008080
            0080800080800080800080800080800080800080800080800080800080800080
            8000808000808000808000808000808000808000808000808000808000808000
            8080008080008080008080008080008080008080008080008080008080008080
            0080800080800080800080800080800080800080800080800080800080800080
            8000808000808000808000808000808000808000808000808000808000808000
            0000008080008080008080008080008080008080008080008080008080008080
            0080800080800080800080800000000000000000000080800080800080800080
            8000808000808000808000808000808000808000808000808000000000000000
            0000000000000000008080008080008080008080008080008080008080008080
            0080800080800000000000000000000000000000000000000000000080800080
            8000808000808000808000808000808000808000000000000000000000000000
            0000000000000000000000000000008080008080008080008080008080008080
            0080800080800080800080800080800080800080800080800080800080800080
            8000808000808000808000808000808000808000808000808000808000808000
            8080008080008080008080008080008080008080008080008080008080008080
            0080800080800080800080800080800080800080800080800080800080800080
            8000808000808000808000808000808000808000808000808000808000808000
            8080008080008080008080008080008080008080008080008080008080008080
            0080800080800080800080800080800080800080800080800080800080800080
            8000808000808000808000808000808000808000808000808000808000808000
            8080008080008080008080008080008080008080008080008080}
          OnChange = TitleColorPickChange
        end
        object ChangeTitleFontButton: TButton
          Left = 192
          Top = 148
          Width = 80
          Height = 25
          Caption = 'Fonts...'
          OnClick = ChangeTitleFontButtonClick
          TabOrder = 6
        end
        object TitleAlignLabel: TLabel
          Left = 8
          Top = 186
          Width = 28
          Height = 13
          Caption = 'Align'
        end
        object TitleLeftAlignButton: TSpeedButton
          Left = 56
          Top = 182
          Width = 23
          Height = 22
          OnClick = AlignButtonClick
          GroupIndex = 4
          Down = True
        end
        object TitleCenterAlignButton: TSpeedButton
          Left = 80
          Top = 182
          Width = 23
          Height = 22
          OnClick = AlignButtonClick
          GroupIndex = 4
        end
        object TitleRightAlignButton: TSpeedButton
          Left = 104
          Top = 182
          Width = 23
          Height = 22
          OnClick = AlignButtonClick
          GroupIndex = 4
        end
        object TitleTopAlignButton: TSpeedButton
          Left = 136
          Top = 182
          Width = 23
          Height = 22
          OnClick = VerticalAlignButtonClick
          GroupIndex = 5
        end
        object TitleVCenterAlignButton: TSpeedButton
          Left = 160
          Top = 182
          Width = 23
          Height = 22
          OnClick = VerticalAlignButtonClick
          GroupIndex = 5
          Down = True
        end
        object TitleBottomAlignButton: TSpeedButton
          Left = 184
          Top = 182
          Width = 23
          Height = 22
          OnClick = VerticalAlignButtonClick
          GroupIndex = 5
        end
        object BevelLabel: TLabel
          Left = 8
          Top = 218
          Width = 31
          Height = 13
          Caption = 'Bevel'
        end
        object InnerLabel: TLabel
          Left = 56
          Top = 218
          Width = 28
          Height = 13
          Caption = 'Inner'
        end
        object InnerRaisedButton: TSpeedButton
          Left = 96
          Top = 214
          Width = 23
          Height = 22
          OnClick = BevelButtonClick
          AllowAllUp = True
          GroupIndex = 6
        end
        object InnerLoweredButton: TSpeedButton
          Left = 120
          Top = 214
          Width = 23
          Height = 22
          OnClick = BevelButtonClick
          AllowAllUp = True
          GroupIndex = 6
        end
        object OuterLabel: TLabel
          Left = 160
          Top = 218
          Width = 31
          Height = 13
          Caption = 'Outer'
        end
        object OuterRaisedButton: TSpeedButton
          Left = 200
          Top = 214
          Width = 23
          Height = 22
          OnClick = BevelButtonClick
          AllowAllUp = True
          GroupIndex = 7
        end
        object OuterLoweredButton: TSpeedButton
          Left = 224
          Top = 214
          Width = 23
          Height = 22
          OnClick = BevelButtonClick
          AllowAllUp = True
          GroupIndex = 7
        end
        object BorderWidthLabel: TLabel
          Left = 8
          Top = 250
          Width = 71
          Height = 13
          Caption = 'Border width'
          FocusControl = BorderWidthEdit
        end
        object BorderWidthEdit: TEdit
          Left = 96
          Top = 246
          Width = 40
          Height = 21
          TabOrder = 7
          OnExit = BorderWidthEditExit
          OnChange = Change
        end
        object BevelWidthLabel: TLabel
          Left = 144
          Top = 250
          Width = 64
          Height = 13
          Caption = 'Bevel width'
          FocusControl = BevelWidthEdit
        end
        object BevelWidthEdit: TEdit
          Left = 232
          Top = 246
          Width = 40
          Height = 21
          TabOrder = 8
          OnExit = BevelWidthEditExit
          OnChange = Change
        end
      end
    end
    object TTabPage
      Left = 4
      Top = 24
      Width = 280
      Height = 314
      Caption = 'Cont&ents'
      TabOrder = 1
      object ContentsPagePanel: TPanel
        Left = 0
        Top = 0
        Width = 280
        Height = 314
        Align = alClient
        TabOrder = 0
        BevelOuter = bvNone
        object ClipLabel: TLabel
          Left = 8
          Top = 12
          Width = 21
          Height = 13
          Caption = 'Clip'
          FocusControl = ColumnClipStyleCombo
        end
        object ColumnClipStyleCombo: TComboBox
          Left = 56
          Top = 8
          Width = 120
          Height = 21
          TabOrder = 0
          Style = csDropDownList
          DropDownCount = 3
          OnChange = ColumnClipStyleComboChange
        end
        object ColumnFontLabel: TLabel
          Left = 8
          Top = 44
          Width = 24
          Height = 13
          Caption = 'Font'
          FocusControl = ColumnFontNamesCombo
        end
        object ColumnFontNamesCombo: TComboBox
          Left = 56
          Top = 40
          Width = 160
          Height = 21
          TabOrder = 1
          Style = csDropDownList
          Sorted = True
          OnChange = ColumnFontNamesComboChange
        end
        object ColumnFontSizeEdit: TEdit
          Left = 224
          Top = 40
          Width = 48
          Height = 21
          TabOrder = 2
          OnExit = ColumnFontSizeEditExit
          OnChange = Change
        end
        object ColumnStyleLabel: TLabel
          Left = 8
          Top = 74
          Width = 28
          Height = 13
          Caption = 'Style'
        end
        object ColumnBoldButton: TSpeedButton
          Left = 56
          Top = 70
          Width = 23
          Height = 22
          Caption = 'B'
          Font.Height = -11
          Font.Name = 'DejaVu Sans'
          Font.Style = [fsBold]
          ParentFont = False
          OnClick = ColumnFontStyleClick
          AllowAllUp = True
          GroupIndex = 11
        end
        object ColumnItalicButton: TSpeedButton
          Left = 80
          Top = 70
          Width = 23
          Height = 22
          Caption = 'I'
          Font.Height = -11
          Font.Name = 'DejaVu Sans'
          Font.Style = [fsItalic]
          ParentFont = False
          OnClick = ColumnFontStyleClick
          AllowAllUp = True
          GroupIndex = 12
        end
        object ColumnUnderlineButton: TSpeedButton
          Left = 104
          Top = 70
          Width = 23
          Height = 22
          Caption = 'U'
          Font.Height = -11
          Font.Name = 'DejaVu Sans'
          Font.Style = [fsUnderline]
          ParentFont = False
          OnClick = ColumnFontStyleClick
          AllowAllUp = True
          GroupIndex = 13
        end
        object ColumnColorPick: TColorPick
          Left = 136
          Top = 68
          Width = 50
          Height = 25
          TabOrder = 3
          ForegroundColor = clWindowText
          BackgroundColor = clBtnFace
          Glyph.Data = {
            36030000424D3603000000000000360000002800000010000000100000000100
            18000000000000030000C40E0000C40E00000000000000000000008080008080
            0080800080800080800080800080800080800080800080800080800080800080
            8000808000808000808000808000808000808000808000808000808000808000
            8080008080008080008080008080008080008080008080008080008080008080
            0080800080800080800080800080800080800080800080800080800080800080
            8000808000808000808000808000808000808000808000808000808000808000
            8080008080008080008080008080008080008080008080008080008080008080
            0080800080800080800080800080800080800080800080800080800080800080
            8000808000808000808000808000808000808000808000808000808000808000
            0000008080008080008080008080008080008080008080008080008080008080
            0080800080800080800080800000000000000000000080800080800080800080
            8000808000808000808000808000808000808000808000808000000000000000
            0000000000000000008080008080008080008080008080008080008080008080
            0080800080800000000000000000000000000000000000000000000080800080
            8000808000808000808000808000808000808000000000000000000000000000
            0000000000000000000000000000008080008080008080008080008080008080
            0080800080800080800080800080800080800080800080800080800080800080
            8000808000808000808000808000808000808000808000808000808000808000
            8080008080008080008080008080008080008080008080008080008080008080
            0080800080800080800080800080800080800080800080800080800080800080
            8000808000808000808000808000808000808000808000808000808000808000
            8080008080008080008080008080008080008080008080008080008080008080
            0080800080800080800080800080800080800080800080800080800080800080
            8000808000808000808000808000808000808000808000808000808000808000
            8080008080008080008080008080008080008080008080008080}
          OnChange = TitleColorPickChange
        end
        object ChangeColumnFontButton: TButton
          Left = 192
          Top = 68
          Width = 80
          Height = 25
          Caption = 'Fonts...'
          OnClick = ChangeColumnFontButtonClick
          TabOrder = 4
        end
        object ColumnAlignLabel: TLabel
          Left = 8
          Top = 106
          Width = 28
          Height = 13
          Caption = 'Align'
        end
        object ColumnLeftAlignButton: TSpeedButton
          Left = 56
          Top = 102
          Width = 23
          Height = 22
          OnClick = AlignButtonClick
          GroupIndex = 14
          Down = True
        end
        object ColumnCenterAlignButton: TSpeedButton
          Left = 80
          Top = 102
          Width = 23
          Height = 22
          OnClick = AlignButtonClick
          GroupIndex = 14
        end
        object ColumnRightAlignButton: TSpeedButton
          Left = 104
          Top = 102
          Width = 23
          Height = 22
          OnClick = AlignButtonClick
          GroupIndex = 14
        end
        object ColumnTopAlignButton: TSpeedButton
          Left = 136
          Top = 102
          Width = 23
          Height = 22
          OnClick = VerticalAlignButtonClick
          GroupIndex = 15
          Down = True
        end
        object ColumnVCenterAlignButton: TSpeedButton
          Left = 160
          Top = 102
          Width = 23
          Height = 22
          OnClick = VerticalAlignButtonClick
          GroupIndex = 15
        end
        object ColumnBottomAlignButton: TSpeedButton
          Left = 184
          Top = 102
          Width = 23
          Height = 22
          OnClick = VerticalAlignButtonClick
          GroupIndex = 15
        end
        object ControlLabel: TLabel
          Left = 8
          Top = 138
          Width = 40
          Height = 13
          Caption = 'Control'
          FocusControl = ControlTypeCombo
        end
        object ControlTypeCombo: TComboBox
          Left = 56
          Top = 134
          Width = 120
          Height = 21
          TabOrder = 5
          Style = csDropDownList
          DropDownCount = 3
          OnChange = ControlTypeComboChange
        end
        object ControlOptionsPanel: TPanel
          Left = 0
          Top = 214
          Width = 280
          Height = 100
          Align = alBottom
          TabOrder = 6
          BevelOuter = bvLowered
          object ControlOptionsNotebook: TNotebook
            Left = 1
            Top = 1
            Width = 278
            Height = 98
            Align = alClient
            TabOrder = 0
            object TPage
              Left = 0
              Top = 0
              Width = 278
              Height = 98
              Caption = 'Default'
              TabOrder = 1
              object NoneSelectedLabel: TLabel
                Left = 8
                Top = 8
                Width = 79
                Height = 13
                Caption = 'None selected'
              end
            end
            object TPage
              Left = 0
              Top = 0
              Width = 278
              Height = 98
              Caption = 'Checkbox options'
              TabOrder = 1
              object CheckBoxOptionsLabel: TLabel
                Left = 8
                Top = 6
                Width = 110
                Height = 13
                Caption = 'CheckBox options'
                Font.Height = -11
                Font.Name = 'DejaVu Sans'
                Font.Style = [fsBold]
                ParentFont = False
              end
              object CheckBoxStyleLabel: TLabel
                Left = 8
                Top = 34
                Width = 28
                Height = 13
                Caption = 'Style'
              end
              object StandardCheckBoxButton: TSpeedButton
                Left = 56
                Top = 30
                Width = 23
                Height = 22
                OnClick = CheckBoxStyleClick
                GroupIndex = 16
                Down = True
              end
              object CheckMarkCheckBoxButton: TSpeedButton
                Left = 80
                Top = 30
                Width = 23
                Height = 22
                OnClick = CheckBoxStyleClick
                GroupIndex = 16
              end
              object PlainCheckBoxButton: TSpeedButton
                Left = 104
                Top = 30
                Width = 23
                Height = 22
                OnClick = CheckBoxStyleClick
                GroupIndex = 16
              end
              object CheckBoxChecked: TCheckBox
                Left = 144
                Top = 32
                Width = 100
                Height = 17
                Caption = 'Checked'
                OnClick = CheckBoxCheckedClick
                TabOrder = 0
              end
            end
          end
        end
      end
    end
    object TTabPage
      Left = 4
      Top = 24
      Width = 280
      Height = 314
      Caption = '&Rows'
      TabOrder = 2
      object GroupBox3: TGroupBox
        Left = 8
        Top = 4
        Width = 264
        Height = 78
        Caption = 'Height'
        TabOrder = 0
        object RowLabel: TLabel
          Left = 8
          Top = 22
          Width = 23
          Height = 13
          Caption = 'Ro&w'
          FocusControl = RowNumberCombo
        end
        object RowNumberCombo: TComboBox
          Left = 56
          Top = 18
          Width = 80
          Height = 21
          TabOrder = 0
          Style = csDropDownList
          OnChange = RowNumberComboChange
        end
        object HeightLabel: TLabel
          Left = 144
          Top = 22
          Width = 36
          Height = 13
          Caption = 'Heigh&t'
          FocusControl = HeightEdit
        end
        object HeightEdit: TEdit
          Left = 200
          Top = 18
          Width = 56
          Height = 21
          TabOrder = 1
          OnExit = HeightEditExit
          OnChange = Change
        end
        object HeightSlider: TTrackBar
          Left = 8
          Top = 44
          Width = 248
          Height = 28
          TabOrder = 2
          Max = 400
          TickStyle = tsNone
          OnChange = HeightSliderChange
        end
      end
      object GroupBox5: TGroupBox
        Left = 8
        Top = 86
        Width = 264
        Height = 72
        Caption = 'Color'
        TabOrder = 1
        object OddRowColorCheckBox: TCheckBox
          Left = 8
          Top = 20
          Width = 124
          Height = 17
          Caption = '&Odd row color'
          OnClick = OddRowColorCheckBoxClick
          TabOrder = 0
        end
        object OddRowColorCombo: TComboBox
          Left = 136
          Top = 18
          Width = 120
          Height = 22
          TabOrder = 1
          Style = csOwnerDrawFixed
          OnChange = OddRowColorComboChange
          OnDrawItem = DrawColorCombo
        end
        object EvenRowColorCheckBox: TCheckBox
          Left = 8
          Top = 46
          Width = 124
          Height = 17
          Caption = 'E&ven row color'
          OnClick = EvenRowColorCheckBoxClick
          TabOrder = 2
        end
        object EvenRowColorCombo: TComboBox
          Left = 136
          Top = 44
          Width = 120
          Height = 22
          TabOrder = 3
          Style = csOwnerDrawFixed
          OnChange = EvenRowColorComboChange
          OnDrawItem = DrawColorCombo
        end
      end
      object DataFileGroupBox: TGroupBox
        Left = 8
        Top = 162
        Width = 264
        Height = 138
        Caption = 'Data'
        TabOrder = 2
        object LoadCellsCheckBox: TCheckBox
          Left = 8
          Top = 18
          Width = 248
          Height = 17
          Caption = '&Load cells from file'
          OnClick = LoadCellsCheckBoxClick
          TabOrder = 0
        end
        object FileNameLabel: TLabel
          Left = 8
          Top = 44
          Width = 53
          Height = 13
          Caption = '&File name'
          FocusControl = FileNameEdit
        end
        object FileNameEdit: TEdit
          Left = 72
          Top = 40
          Width = 156
          Height = 21
          TabOrder = 1
          OnExit = FileNameEditExit
          OnChange = Change
        end
        object FileOpenButton: TSpeedButton
          Left = 233
          Top = 39
          Width = 23
          Height = 22
          OnClick = FileOpenButtonClick
          NumGlyphs = 2
        end
        object StripLeadingCheckBox: TCheckBox
          Left = 8
          Top = 68
          Width = 248
          Height = 17
          Caption = '&Strip leading spaces'
          OnClick = StripLeadingCheckBoxClick
          TabOrder = 2
          Checked = True
        end
        object StripTrailingCheckBox: TCheckBox
          Left = 8
          Top = 90
          Width = 248
          Height = 17
          Caption = 'Stri&p trailing spaces'
          OnClick = StripTrailingCheckBoxClick
          TabOrder = 3
          Checked = True
        end
        object AddRowsCheckBox: TCheckBox
          Left = 8
          Top = 112
          Width = 248
          Height = 17
          Caption = '&Add rows if necessary'
          OnClick = AddRowsCheckBoxClick
          TabOrder = 4
          Checked = True
        end
      end
    end
  end
  object FontDialog: TFontDialog
    Font.Height = -12
    Font.Name = 'Sans'
  end
  object FileOpenDialog: TOpenDialog
    DefaultExt = 'TXT'
    FileName = 'd:'
    Filter = 'Text files|*.TXT|All files|*.*'
    Options = [ofHideReadOnly, ofPathMustExist]
    Title = 'Select TOrvikGrid data file'
  end
end
