inherited moxMaskEditorForm: TmoxMaskEditorForm
  Width = 483
  Height = 343
  OnShow = FormShow
  OnClose = FormClose
  Caption = 'Picture Mask Editor'
  inherited Buttons: TmoxDialogButtons
    Top = 307
    Width = 483
  end
  inherited Label2: TLabel
  end
  inherited edMask: TmoxEdit
  end
  inherited cmVerify: TButton
  end
  inherited gbOpts: TGroupBox
    inherited chAutoFill: TCheckBox
    end
    inherited chCaseCorrection: TCheckBox
    end
    inherited chCaseIns: TCheckBox
    end
  end
  object Label1: TLabel
    Left = 8
    Top = 116
    Width = 58
    Height = 13
    Caption = '&Test input:'
    FocusControl = edTest
  end
  object Label4: TLabel
    Left = 8
    Top = 144
    Width = 39
    Height = 13
    Caption = '&Status:'
  end
  object lbStatus: TLabel
    Left = 72
    Top = 144
    Width = 4
    Height = 13
  end
  object Label3: TLabel
    Left = 8
    Top = 172
    Width = 51
    Height = 13
    Caption = '&Samples:'
    FocusControl = lvSamples
  end
  object edTest: TmoxEdit
    Left = 68
    Top = 112
    Width = 317
    Height = 21
    OnEnter = edTestEnter
    OnChange = edTestChange
    TabOrder = 4
  end
  object lvSamples: TListView
    Left = 68
    Top = 172
    Width = 317
    Height = 125
    OnClick = lvSamplesClick
    Font.Charset = 1
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    TabOrder = 5
    Columns = <
      item
        Caption = 'Picture'
        Width = 110
      end
      item
        Caption = 'Description'
        Width = 180
      end>
    HideSelection = False
    ReadOnly = True
    RowSelect = True
    ViewStyle = vsReport
  end
  object cmInsert: TButton
    Left = 400
    Top = 172
    Width = 75
    Height = 25
    OnClick = cmEditClick
    TabOrder = 6
    Caption = '&Add...'
  end
  object cmEdit: TButton
    Tag = 1
    Left = 400
    Top = 208
    Width = 75
    Height = 25
    OnClick = cmEditClick
    TabOrder = 7
    Caption = '&Edit...'
  end
  object cmDelete: TButton
    Left = 400
    Top = 244
    Width = 75
    Height = 25
    OnClick = cmDeleteClick
    TabOrder = 8
    Caption = '&Delete...'
  end
end

