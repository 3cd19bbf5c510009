object TestMainForm: TTestMainForm
  Left = 0
  Top = 0
  Width = 640
  Height = 480
  OnCloseQuery = FormCloseQuery
  Caption = 'Orders'
  Color = clAppWorkSpace
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  FormStyle = fsMDIForm
  Menu = MainMenu1
  PixelsPerInch = 96
  TextHeight = 13
  WindowMenu = Windows1
  object lbStatus: TLabel
    Left = 0
    Top = 0
    Width = 640
    Height = 17
    PopupMenu = pmStatus
    Align = alTop
    AutoSize = False
    Caption = 'Ready'
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object New1: TMenuItem
        Action = acNew
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Action = acClose
      end
    end
    object Windows1: TMenuItem
      Caption = '&Windows'
      object Tile1: TMenuItem
        Caption = '&Tile'
        OnClick = Tile1Click
      end
      object Cascade1: TMenuItem
        Caption = '&Cascade'
        OnClick = Cascade1Click
      end
    end
    object Help1: TMenuItem
      Caption = '&Help'
      object About1: TMenuItem
        Action = acAbout
      end
    end
  end
  object alActions: TActionList
    object acNew: TAction
      OnExecute = acNewExecute
      Caption = '&New order'
      Hint = 'New|Opens a new order'
      ShortCut = 16462
    end
    object acAbout: TAction
      OnExecute = acAboutExecute
      Caption = '&About...'
      Hint = 'About|Shows the about box'
      ShortCut = 112
    end
    object acClose: TAction
      OnExecute = acCloseExecute
      Caption = 'E&xit'
      Hint = 'Exit|Closes the program'
    end
  end
  object pmStatus: TPopupMenu
    object pmTile: TMenuItem
      Caption = '&Tile'
      OnClick = Tile1Click
    end
    object pmCascade: TMenuItem
      Caption = '&Cascade'
      OnClick = Cascade1Click
    end
  end
  object aeEvents: TApplicationEvents
    OnHint = aeEventsHint
  end
end
