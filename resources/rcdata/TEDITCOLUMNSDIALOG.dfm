object EditColumnsDialog: TEditColumnsDialog
  Left = 200
  Top = 120
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsDialog
  Caption = 'Columns property editor'
  ClientHeight = 390
  ClientWidth = 472
  Font.Height = -11
  Font.Name = 'DejaVu Sans'
  Font.Style = []
  Position = poScreenCenter
  OnShow = FormShow
  object GroupBox2: TGroupBox
    Left = 8
    Top = 8
    Width = 160
    Height = 342
    Caption = 'Columns'
    Font.Style = [fsBold]
    ParentFont = False
    TabOrder = 0
    object ColumnsListBox: TListBox
      Left = 8
      Top = 18
      Width = 144
      Height = 284
      ParentFont = False
      Font.Style = []
      TabOrder = 0
      Style = lbOwnerDrawFixed
      ItemHeight = 13
      OnClick = ColumnsListBoxClick
      OnDrawItem = ColumnsListBoxDrawItem
      OnMouseDown = ColumnsListBoxMouseDown
      OnDragOver = ColumnsListBoxDragOver
      OnDragDrop = ColumnsListBoxDragDrop
      OnEndDrag = ColumnsListBoxEndDrag
    end
    object NewColumnButton: TButton
      Left = 8
      Top = 310
      Width = 68
      Height = 25
      Caption = '&New'
      TabOrder = 1
      ParentFont = False
      Font.Style = []
      OnClick = NewColumnButtonClick
    end
    object DeleteButton: TButton
      Left = 84
      Top = 310
      Width = 68
      Height = 25
      Caption = '&Delete'
      TabOrder = 2
      ParentFont = False
      Font.Style = []
      OnClick = DeleteButtonClick
    end
  end
  object OkButton: TButton
    Left = 232
    Top = 358
    Width = 72
    Height = 25
    Caption = 'OK'
    TabOrder = 2
    OnClick = OkButtonClick
  end
  object ApplyButton: TButton
    Left = 312
    Top = 358
    Width = 72
    Height = 25
    Caption = '&Apply'
    Enabled = False
    TabOrder = 3
    OnClick = ApplyButtonClick
  end
  object CancelButton: TButton
    Left = 392
    Top = 358
    Width = 72
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 4
    OnClick = CancelButtonClick
  end
  object Tabs: TTabbedNotebook
    Left = 176
    Top = 8
    Width = 288
    Height = 342
    TabOrder = 1
    object TTabPage
      Left = 4
      Top = 24
      Width = 280
      Height = 314
      Caption = '&Heading'
      object HeadingPagePanel: TPanel
        Left = 0
        Top = 0
        Width = 280
        Height = 314
        Align = alClient
        BevelOuter = bvNone
        TabOrder = 0
        object TitleLabel: TLabel
          Left = 8
          Top = 8
          Width = 40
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
          ScrollBars = ssVertical
          WordWrap = False
          OnChange = Change
          OnEnter = ColumnNameMemoEnter
          OnExit = ColumnNameMemoExit
        end
        object WidthLabel: TLabel
          Left = 8
          Top = 92
          Width = 40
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
          OnChange = Change
          OnExit = WidthEditExit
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
          Width = 40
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
          OnChange = Change
          OnExit = TitleFontSizeEditExit
        end
        object TitleStyleLabel: TLabel
          Left = 8
          Top = 154
          Width = 40
          Height = 13
          Caption = 'Style'
        end
        object TitleBoldButton: TSpeedButton
          Left = 56
          Top = 150
          Width = 23
          Height = 22
          AllowAllUp = True
          GroupIndex = 1
          Caption = 'B'
          Font.Style = [fsBold]
          ParentFont = False
          OnClick = TitleFontStyleClick
        end
        object TitleItalicButton: TSpeedButton
          Left = 80
          Top = 150
          Width = 23
          Height = 22
          AllowAllUp = True
          GroupIndex = 2
          Caption = 'I'
          Font.Style = [fsItalic]
          ParentFont = False
          OnClick = TitleFontStyleClick
        end
        object TitleUnderlineButton: TSpeedButton
          Left = 104
          Top = 150
          Width = 23
          Height = 22
          AllowAllUp = True
          GroupIndex = 3
          Caption = 'U'
          Font.Style = [fsUnderline]
          ParentFont = False
          OnClick = TitleFontStyleClick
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
          TabOrder = 6
          OnClick = ChangeTitleFontButtonClick
        end
        object TitleAlignLabel: TLabel
          Left = 8
          Top = 186
          Width = 40
          Height = 13
          Caption = 'Align'
        end
        object TitleLeftAlignButton: TSpeedButton
          Left = 56
          Top = 182
          Width = 23
          Height = 22
          GroupIndex = 4
          Down = True
          OnClick = AlignButtonClick
        end
        object TitleCenterAlignButton: TSpeedButton
          Left = 80
          Top = 182
          Width = 23
          Height = 22
          GroupIndex = 4
          OnClick = AlignButtonClick
        end
        object TitleRightAlignButton: TSpeedButton
          Left = 104
          Top = 182
          Width = 23
          Height = 22
          GroupIndex = 4
          OnClick = AlignButtonClick
        end
        object TitleTopAlignButton: TSpeedButton
          Left = 136
          Top = 182
          Width = 23
          Height = 22
          GroupIndex = 5
          OnClick = VerticalAlignButtonClick
        end
        object TitleVCenterAlignButton: TSpeedButton
          Left = 160
          Top = 182
          Width = 23
          Height = 22
          GroupIndex = 5
          Down = True
          OnClick = VerticalAlignButtonClick
        end
        object TitleBottomAlignButton: TSpeedButton
          Left = 184
          Top = 182
          Width = 23
          Height = 22
          GroupIndex = 5
          OnClick = VerticalAlignButtonClick
        end
        object BevelLabel: TLabel
          Left = 8
          Top = 218
          Width = 40
          Height = 13
          Caption = 'Bevel'
        end
        object InnerLabel: TLabel
          Left = 56
          Top = 218
          Width = 40
          Height = 13
          Caption = 'Inner'
        end
        object InnerRaisedButton: TSpeedButton
          Left = 96
          Top = 214
          Width = 23
          Height = 22
          AllowAllUp = True
          GroupIndex = 6
          OnClick = BevelButtonClick
        end
        object InnerLoweredButton: TSpeedButton
          Left = 120
          Top = 214
          Width = 23
          Height = 22
          AllowAllUp = True
          GroupIndex = 6
          OnClick = BevelButtonClick
        end
        object OuterLabel: TLabel
          Left = 160
          Top = 218
          Width = 40
          Height = 13
          Caption = 'Outer'
        end
        object OuterRaisedButton: TSpeedButton
          Left = 200
          Top = 214
          Width = 23
          Height = 22
          AllowAllUp = True
          GroupIndex = 7
          OnClick = BevelButtonClick
        end
        object OuterLoweredButton: TSpeedButton
          Left = 224
          Top = 214
          Width = 23
          Height = 22
          AllowAllUp = True
          GroupIndex = 7
          OnClick = BevelButtonClick
        end
        object BorderWidthLabel: TLabel
          Left = 8
          Top = 250
          Width = 40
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
          OnChange = Change
          OnExit = BorderWidthEditExit
        end
        object BevelWidthLabel: TLabel
          Left = 144
          Top = 250
          Width = 40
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
          OnChange = Change
          OnExit = BevelWidthEditExit
        end
      end
    end
    object TTabPage
      Left = 4
      Top = 24
      Width = 280
      Height = 314
      Caption = 'Cont&ents'
      object ContentsPagePanel: TPanel
        Left = 0
        Top = 0
        Width = 280
        Height = 314
        Align = alClient
        BevelOuter = bvNone
        TabOrder = 0
        object ClipLabel: TLabel
          Left = 8
          Top = 12
          Width = 40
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
          Width = 40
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
          OnChange = Change
          OnExit = ColumnFontSizeEditExit
        end
        object ColumnStyleLabel: TLabel
          Left = 8
          Top = 74
          Width = 40
          Height = 13
          Caption = 'Style'
        end
        object ColumnBoldButton: TSpeedButton
          Left = 56
          Top = 70
          Width = 23
          Height = 22
          AllowAllUp = True
          GroupIndex = 11
          Caption = 'B'
          Font.Style = [fsBold]
          ParentFont = False
          OnClick = ColumnFontStyleClick
        end
        object ColumnItalicButton: TSpeedButton
          Left = 80
          Top = 70
          Width = 23
          Height = 22
          AllowAllUp = True
          GroupIndex = 12
          Caption = 'I'
          Font.Style = [fsItalic]
          ParentFont = False
          OnClick = ColumnFontStyleClick
        end
        object ColumnUnderlineButton: TSpeedButton
          Left = 104
          Top = 70
          Width = 23
          Height = 22
          AllowAllUp = True
          GroupIndex = 13
          Caption = 'U'
          Font.Style = [fsUnderline]
          ParentFont = False
          OnClick = ColumnFontStyleClick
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
          TabOrder = 4
          OnClick = ChangeColumnFontButtonClick
        end
        object ColumnAlignLabel: TLabel
          Left = 8
          Top = 106
          Width = 40
          Height = 13
          Caption = 'Align'
        end
        object ColumnLeftAlignButton: TSpeedButton
          Left = 56
          Top = 102
          Width = 23
          Height = 22
          GroupIndex = 14
          Down = True
          OnClick = AlignButtonClick
        end
        object ColumnCenterAlignButton: TSpeedButton
          Left = 80
          Top = 102
          Width = 23
          Height = 22
          GroupIndex = 14
          OnClick = AlignButtonClick
        end
        object ColumnRightAlignButton: TSpeedButton
          Left = 104
          Top = 102
          Width = 23
          Height = 22
          GroupIndex = 14
          OnClick = AlignButtonClick
        end
        object ColumnTopAlignButton: TSpeedButton
          Left = 136
          Top = 102
          Width = 23
          Height = 22
          GroupIndex = 15
          Down = True
          OnClick = VerticalAlignButtonClick
        end
        object ColumnVCenterAlignButton: TSpeedButton
          Left = 160
          Top = 102
          Width = 23
          Height = 22
          GroupIndex = 15
          OnClick = VerticalAlignButtonClick
        end
        object ColumnBottomAlignButton: TSpeedButton
          Left = 184
          Top = 102
          Width = 23
          Height = 22
          GroupIndex = 15
          OnClick = VerticalAlignButtonClick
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
          Top = 180
          Width = 280
          Height = 100
          Align = alBottom
          BevelOuter = bvLowered
          TabOrder = 6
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
              object NoneSelectedLabel: TLabel
                Left = 8
                Top = 8
                Width = 80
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
              object CheckBoxOptionsLabel: TLabel
                Left = 8
                Top = 6
                Width = 100
                Height = 13
                Caption = 'CheckBox options'
                Font.Style = [fsBold]
                ParentFont = False
              end
              object CheckBoxStyleLabel: TLabel
                Left = 8
                Top = 34
                Width = 40
                Height = 13
                Caption = 'Style'
              end
              object StandardCheckBoxButton: TSpeedButton
                Left = 56
                Top = 30
                Width = 23
                Height = 22
                GroupIndex = 16
                Down = True
                OnClick = CheckBoxStyleClick
              end
              object CheckMarkCheckBoxButton: TSpeedButton
                Left = 80
                Top = 30
                Width = 23
                Height = 22
                GroupIndex = 16
                OnClick = CheckBoxStyleClick
              end
              object PlainCheckBoxButton: TSpeedButton
                Left = 104
                Top = 30
                Width = 23
                Height = 22
                GroupIndex = 16
                OnClick = CheckBoxStyleClick
              end
              object CheckBoxChecked: TCheckBox
                Left = 144
                Top = 32
                Width = 100
                Height = 17
                Caption = 'Checked'
                TabOrder = 0
                OnClick = CheckBoxCheckedClick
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
          Width = 40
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
          Width = 40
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
          OnChange = Change
          OnExit = HeightEditExit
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
          TabOrder = 0
          OnClick = OddRowColorCheckBoxClick
        end
        object OddRowColorCombo: TComboBox
          Left = 136
          Top = 18
          Width = 120
          Height = 22
          TabOrder = 1
          Style = csOwnerDrawFixed
          ItemHeight = 16
          OnChange = OddRowColorComboChange
          OnDrawItem = DrawColorCombo
        end
        object EvenRowColorCheckBox: TCheckBox
          Left = 8
          Top = 46
          Width = 124
          Height = 17
          Caption = 'E&ven row color'
          TabOrder = 2
          OnClick = EvenRowColorCheckBoxClick
        end
        object EvenRowColorCombo: TComboBox
          Left = 136
          Top = 44
          Width = 120
          Height = 22
          TabOrder = 3
          Style = csOwnerDrawFixed
          ItemHeight = 16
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
          TabOrder = 0
          OnClick = LoadCellsCheckBoxClick
        end
        object FileNameLabel: TLabel
          Left = 8
          Top = 44
          Width = 40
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
          OnChange = Change
          OnExit = FileNameEditExit
        end
        object FileOpenButton: TSpeedButton
          Left = 233
          Top = 39
          Width = 23
          Height = 22
          NumGlyphs = 2
          OnClick = FileOpenButtonClick
        end
        object StripLeadingCheckBox: TCheckBox
          Left = 8
          Top = 68
          Width = 248
          Height = 17
          Caption = '&Strip leading spaces'
          TabOrder = 2
          Checked = True
          OnClick = StripLeadingCheckBoxClick
        end
        object StripTrailingCheckBox: TCheckBox
          Left = 8
          Top = 90
          Width = 248
          Height = 17
          Caption = 'Stri&p trailing spaces'
          TabOrder = 3
          Checked = True
          OnClick = StripTrailingCheckBoxClick
        end
        object AddRowsCheckBox: TCheckBox
          Left = 8
          Top = 112
          Width = 248
          Height = 17
          Caption = '&Add rows if necessary'
          TabOrder = 4
          Checked = True
          OnClick = AddRowsCheckBoxClick
        end
      end
    end
  end
  object FontDialog: TFontDialog
  end
  object FileOpenDialog: TOpenDialog
    DefaultExt = 'TXT'
    FileName = 'd:'
    Filter = 'Text files|*.TXT|All files|*.*'
    Options = [ofHideReadOnly, ofPathMustExist]
    Title = 'Select TOrvikGrid data file'
  end
end
