import { Move3d } from 'lucide-react';
import { Fragment, type ReactNode } from 'react';
import { lookupColorName } from '../panels/colorNames';
import { toolTable, transformToolId } from '../panels/toolTable';
import { classNames } from '../chrome/classNames';
import { statusBarToolLabels } from './statusBarToolLabels';
import styles from './StatusBar.module.css';
import { cursorColorText, positionText, sizeText, tileText, type CursorColor, type TileAxes } from './statusBarTexts';

import type { NoticeKind } from '../chrome/noticeKind';

export interface StatusBarProps {
  /** The current tool's id. */
  tool: string;
  cursor: { x: number; y: number } | null;
  canvasSize: { width: number; height: number };
  /** The current colour as hex text. */
  currentColor: string;
  zoomPercent: number;
  cursorColor: CursorColor | null;
  selectionSize: { w: number; h: number } | null;
  tile: TileAxes | null;
  layerOrder: { frameNo: string; title: string } | null;
  notice: string | null;
  noticeKind?: NoticeKind;
  /** Counts the notices; a new number shows the notice afresh, even with the same text. */
  noticeSeq?: number;
  hint: string | null;
}

/**
 * The line at the window's foot: the tool, the pointer's pixel and the colour under it, the canvas
 * and selection sizes, tile mode, a frame's borrowed layer order, the latest notice (else a hint),
 * and at the end the current colour and the zoom.
 */
export function StatusBar({
  tool,
  cursor,
  canvasSize,
  currentColor,
  zoomPercent,
  cursorColor,
  selectionSize,
  tile,
  layerOrder,
  notice,
  noticeKind = 'info',
  noticeSeq = 0,
  hint,
}: StatusBarProps) {
  const message = notice ?? hint;
  const colorName = lookupColorName(currentColor);

  const parts: ReactNode[] = [
    <span className={styles.tool} data-status-tool="">
      <ToolIcon tool={tool} />
      {statusBarToolLabels[tool] ?? tool}
    </span>,
    <span className={styles.mono}>{positionText(cursor)}</span>,
    cursorColor ? (
      <span className={styles.cursorColor}>
        <span className={classNames('checker', styles.swatch)}>
          <span style={{ background: cursorColor.hex }} />
        </span>
        <span className={styles.mono}>{cursorColorText(cursorColor)}</span>
      </span>
    ) : (
      <span className={styles.muted}>—</span>
    ),
    <span className={styles.mono}>{sizeText(canvasSize.width, canvasSize.height)}</span>,
  ];
  if (selectionSize) parts.push(<span className={styles.mono}>sel {sizeText(selectionSize.w, selectionSize.h)}</span>);
  if (tile) parts.push(<span className={styles.mono}>{tileText(tile)}</span>);
  if (layerOrder) {
    parts.push(
      <span className={styles.mono} title={layerOrder.title}>
        order f{layerOrder.frameNo}
      </span>,
    );
  }
  if (message !== null) {
    parts.push(
      <span
        key={notice !== null ? `notice-${noticeSeq}` : 'hint'}
        className={classNames(
          styles.message,
          notice !== null && styles.notice,
          notice !== null && noticeKind === 'error' && styles.error,
        )}
        title={message}
        role="status"
      >
        {message}
      </span>,
    );
  }

  return (
    <footer className={styles.statusBar}>
      {parts.map((part, index) => (
        <Fragment key={index}>
          {index > 0 && <span className={styles.separator} aria-hidden="true" />}
          {part}
        </Fragment>
      ))}
      <span className={styles.gap} />
      <span className={styles.currentColor}>
        <span className={classNames('checker', styles.swatch)}>
          <span style={{ background: currentColor }} />
        </span>
        {colorName && `${colorName} `}
        <span className={styles.mono}>{currentColor.toUpperCase()}</span>
      </span>
      <span className={styles.separator} aria-hidden="true" />
      <span className={styles.mono}>{zoomPercent}%</span>
    </footer>
  );
}

/** The tool's icon, as small as the status bar's text. */
function ToolIcon({ tool }: { tool: string }) {
  const entry = toolTable.find((candidate) => candidate.id === tool);
  const Icon = entry?.Icon ?? (tool === transformToolId ? Move3d : null);
  if (!Icon) return null;
  return (
    <span className={styles.toolIcon} aria-hidden="true">
      <Icon size={13} strokeWidth={1.75} fill={entry?.solid ? 'currentColor' : 'none'} />
    </span>
  );
}
