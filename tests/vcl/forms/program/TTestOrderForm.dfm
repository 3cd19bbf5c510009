object TestOrderForm: TTestOrderForm
  Left = 10
  Top = 10
  Width = 320
  Height = 236
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  Caption = 'Order'
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  FormStyle = fsMDIChild
  PixelsPerInch = 96
  TextHeight = 13
  Visible = True
  object lbCustomer: TLabel
    Left = 8
    Top = 48
    Width = 60
    Height = 13
    AutoSize = False
    Caption = '&Customer:'
    FocusControl = edCustomer
  end
  object lbAmount: TLabel
    Left = 8
    Top = 76
    Width = 60
    Height = 13
    AutoSize = False
    Caption = '&Amount:'
    FocusControl = edAmount
  end
  object edCustomer: TEdit
    Left = 72
    Top = 44
    Width = 228
    Height = 21
    Hint = 'Customer|The customer who orders'
    OnExit = edCustomerExit
    Anchors = [akLeft, akTop, akRight]
    TabOrder = 0
    Text = 'Smith'
  end
  object edAmount: TEdit
    Left = 72
    Top = 72
    Width = 100
    Height = 21
    TabOrder = 1
    Text = '100'
  end
  object btCheck: TButton
    Left = 8
    Top = 108
    Width = 75
    Height = 25
    OnClick = btCheckClick
    TabOrder = 2
    Caption = 'C&heck'
    Default = True
  end
  object btFail: TButton
    Left = 90
    Top = 108
    Width = 75
    Height = 25
    OnClick = btFailClick
    TabOrder = 3
    Caption = '&Fail'
  end
  object btClose: TButton
    Left = 225
    Top = 166
    Width = 75
    Height = 25
    Anchors = [akRight, akBottom]
    TabOrder = 4
    Caption = 'Close'
  end
  object pnTools: TPanel
    Left = 0
    Top = 0
    Width = 304
    Height = 33
    Anchors = [akLeft, akTop, akRight]
    Font.Charset = 1
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TabOrder = 5
    object sbSave: TSpeedButton
      Left = 4
      Top = 4
      Width = 25
      Height = 25
      Hint = 'Save|Saves the order'
      OnClick = sbSaveClick
      Font.Charset = 1
      Font.Color = clWindowText
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      Caption = 'S'
      Flat = True
    end
    object sbCheck: TSpeedButton
      Left = 32
      Top = 4
      Width = 25
      Height = 25
      Hint = 'Check|Checks the order'
      OnClick = btCheckClick
      Font.Charset = 1
      Font.Color = clWindowText
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      Caption = 'C'
      Flat = True
    end
  end
end
