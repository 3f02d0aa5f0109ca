import type { ReactNode } from 'react';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { ModeBar, ModeBarButton } from '../stage/ModeBar';

export interface ConfirmModeBarProps {
  text: UiTextTable;
  mode: string;
  /** Names the bar for tests and styles: "resize", "frame-order", "path", "wave". */
  session: string;
  onApply: () => void;
  onCancel: () => void;
  applyDisabled?: boolean;
  children?: ReactNode;
}

/** A session's bar with Cancel and Apply, its controls above them. */
export function ConfirmModeBar({ text, mode, session, onApply, onCancel, applyDisabled, children }: ConfirmModeBarProps) {
  return (
    <ModeBar
      mode={mode}
      data-commit-shield=""
      data-session-bar={session}
      actions={
        <>
          <ModeBarButton onClick={onCancel}>{text['dialog.common.cancel']}</ModeBarButton>
          <ModeBarButton variant="primary" disabled={applyDisabled} onClick={onApply}>
            {text['dialog.common.apply']}
          </ModeBarButton>
        </>
      }
    >
      {children}
    </ModeBar>
  );
}
