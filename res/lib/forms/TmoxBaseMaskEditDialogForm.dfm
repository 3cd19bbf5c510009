inherited moxBaseMaskEditDialogForm: TmoxBaseMaskEditDialogForm
  Width = 484
  Height = 138
  inherited Buttons: TmoxDialogButtons
    Top = 102
    Width = 484
  end
  object Label2: TLabel
    Left = 12
    Top = 16
    Width = 42
    Height = 13
    Caption = '&Picture:'
    FocusControl = edMask
  end
  object edMask: TmoxEdit
    Left = 68
    Top = 12
    Width = 317
    Height = 21
    OnChange = edMaskChange
    TabOrder = 1
  end
  object cmVerify: TButton
    Left = 398
    Top = 12
    Width = 75
    Height = 25
    OnClick = cmVerifyClick
    TabOrder = 2
    Caption = '&Verify'
  end
  object gbOpts: TGroupBox
    Left = 68
    Top = 44
    Width = 317
    Height = 49
    TabOrder = 3
    Caption = ' &Options '
    object chAutoFill: TCheckBox
      Left = 16
      Top = 20
      Width = 73
      Height = 17
      TabOrder = 0
      Caption = 'Auto &Fill'
    end
    object chCaseCorrection: TCheckBox
      Left = 96
      Top = 20
      Width = 101
      Height = 17
      TabOrder = 1
      Caption = 'Case &Correction'
    end
    object chCaseIns: TCheckBox
      Left = 204
      Top = 20
      Width = 105
      Height = 17
      TabOrder = 2
      Caption = 'Case &Insensitive'
    end
  end
end

