inherited moxMaskEditDialogForm: TmoxMaskEditDialogForm
  Height = 171
  OnShow = FormShow
  OnClose = FormClose
  Caption = 'Edit Picture Mask'
  inherited Buttons: TmoxDialogButtons
    Top = 135
  end
  inherited Label2: TLabel
  end
  inherited edMask: TmoxEdit
    Left = 76
  end
  inherited cmVerify: TButton
    Left = 406
    Top = 40
  end
  inherited gbOpts: TGroupBox
    Left = 76
    inherited chAutoFill: TCheckBox
    end
    inherited chCaseCorrection: TCheckBox
    end
    inherited chCaseIns: TCheckBox
    end
  end
  object Label1: TLabel
    Left = 12
    Top = 112
    Width = 67
    Height = 13
    Caption = '&Description:'
    FocusControl = edDescr
  end
  object edDescr: TmoxEdit
    Left = 76
    Top = 108
    Width = 317
    Height = 21
    TabOrder = 4
  end
end

