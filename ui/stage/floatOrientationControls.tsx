import { FlipHorizontal2, FlipVertical2, RotateCcw } from 'lucide-react';
import type { ContextMenuItem } from '../chrome/contextMenu';
import { classNames } from '../chrome/classNames';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { FloatViewActions } from './floatViewActions';
import frameStyles from './floatWindowFrame.module.css';

type Oriented = { rot: number; flipH: boolean; flipV: boolean };

/** The context-menu rows that turn and mirror a floating view (view only). */
export function orientationMenuItems(text: UiTextTable, view: Oriented, orientation: string | null, actions: FloatViewActions): ContextMenuItem[] {
  return [
    { label: text['float.rotateRight'], onSelect: () => actions.rotate(1) },
    { label: text['float.rotateLeft'], onSelect: () => actions.rotate(-1) },
    { label: text['float.flipH'], checked: view.flipH, onSelect: () => actions.flip('h') },
    { label: text['float.flipV'], checked: view.flipV, onSelect: () => actions.flip('v') },
    { label: text['float.flipDiagMain'], onSelect: () => actions.flipDiag('main') },
    { label: text['float.flipDiagAnti'], onSelect: () => actions.flipDiag('anti') },
    { label: text['float.orientReset'], disabled: orientation === null, onSelect: actions.resetOrient },
  ];
}

/** The highlighted foot button that tells how the view is turned and puts it back; nothing when it is plain. */
export function OrientationResetButton({ text, orientation, actions }: { text: UiTextTable; orientation: string | null; actions: FloatViewActions }) {
  if (orientation === null) return null;
  return (
    <button
      type="button"
      className={classNames(frameStyles.footButton, frameStyles.highlight)}
      aria-label={text['float.orientResetAria']}
      title={text['float.orientResetHint'](orientation)}
      onClick={actions.resetOrient}
    >
      <RotateCcw size={12} />
    </button>
  );
}

/** The foot's mirror toggles. */
export function FlipButtons({ text, view, actions }: { text: UiTextTable; view: Oriented; actions: FloatViewActions }) {
  return (
    <>
      <button type="button" className={frameStyles.footButton} aria-label={text['float.flipH']} aria-pressed={view.flipH} onClick={() => actions.flip('h')}>
        <FlipHorizontal2 size={12} />
      </button>
      <button type="button" className={frameStyles.footButton} aria-label={text['float.flipV']} aria-pressed={view.flipV} onClick={() => actions.flip('v')}>
        <FlipVertical2 size={12} />
      </button>
    </>
  );
}
