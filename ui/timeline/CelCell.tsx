import { Diamond } from 'lucide-react';
import { memo } from 'react';
import type { Rect } from '../core/document/rect';
import type { CanvasSize, SnapshotImage } from '../editor/editorSnapshot';
import { classNames } from '../chrome/classNames';
import { PixelThumbnail } from '../layers/PixelThumbnail';
import styles from './CelCell.module.css';
import { celPictureSize } from './timelineGeometry';

/** What a part band shows in one cel. */
export interface PartBandCel {
  hold: boolean;
  seam: boolean;
  /** The placement's last frame: an end bar. */
  end: boolean;
  /** The label at the band's anchor: the part's name and the room it may take; null when it does not fit. */
  label: { name: string; width: number } | null;
  /** Frames whose stage duration differs from the part's, shown as a warning dot at the anchor. */
  mismatch: number;
  /** Resize grips on the placement's first or last frame. */
  gripStart: boolean;
  gripEnd: boolean;
  /** The anchor picture is the band's handle. */
  grabbable: boolean;
}

export interface CelCellProps {
  layerId: string;
  frameId: string;
  fi: number;
  row: number;
  left: number;
  top: number;
  /** The picture to draw, when this cel draws one. */
  picture: SnapshotImage | null;
  /** Draw the picture slot even without an image (a key frame or anchor of an empty cel). */
  pictureShown: boolean;
  crop: Rect | null;
  canvasSize: CanvasSize;
  /** Crop and size of a part's own thumbnail, when the anchor shows that instead of the cel. */
  pictureCanvas?: CanvasSize;
  emptyMark: boolean;
  band: 'part' | 'tween' | 'link' | null;
  /** The band goes on into the previous / next cel. */
  bandFromLeft: boolean;
  bandToRight: boolean;
  part: PartBandCel | null;
  tweenMark: 'first' | 'inner' | 'last' | 'anchor' | null;
  linkStop: boolean;
  lonelyLink: boolean;
  title: string | undefined;
  active: boolean;
  firstColumn: boolean;
  cross: boolean;
  inRange: boolean;
  rangeGrab: boolean;
  hidden: boolean;
  derived: boolean;
  clipLayer: boolean;
  moveSource: boolean;
  dropTarget: boolean;
  replaced: boolean;
  editedFrame: boolean;
}

/**
 * One cel of the timeline: its picture, the band of linked cels, tween span or part placement it
 * belongs to with that band's marks, and the styles of the active cel, the cel range and drags.
 * The pointer gestures are the grid's, found through the data attributes.
 */
export const CelCell = memo(function CelCell(props: CelCellProps) {
  const { part, band } = props;
  return (
    <div
      className={classNames(
        styles.cel,
        props.active && styles.active,
        props.active && props.firstColumn && styles.firstColumn,
        props.cross && styles.cross,
        props.inRange && styles.inRange,
        props.rangeGrab && styles.grab,
        props.hidden && !props.active && styles.hidden,
        props.derived && styles.derived,
        props.clipLayer && styles.clipLayer,
        band !== null && props.bandToRight && styles.inSpan,
        props.moveSource && styles.moveSource,
        props.dropTarget && styles.dropTarget,
        props.replaced && styles.replaced,
        props.editedFrame && styles.editedFrame,
      )}
      style={{ left: props.left, top: props.top }}
      data-cel={`${props.layerId}:${props.frameId}`}
      data-fi={props.fi}
      data-row={props.row}
      data-active={props.active || undefined}
      data-in-range={props.inRange || undefined}
      data-drop-target={props.dropTarget || undefined}
      title={props.title}
    >
      {band !== null && (
        <span
          className={classNames(
            styles.band,
            band === 'part' ? styles.partBand : band === 'tween' ? styles.tweenBand : styles.linkBand,
            props.bandFromLeft && !(part?.seam ?? false) && styles.fromLeft,
            props.bandToRight && styles.toRight,
            part?.hold && styles.hold,
          )}
          data-band={band}
        />
      )}
      {props.pictureShown && (
        <span
          className={classNames(styles.picture, part?.grabbable && styles.grabbable)}
          data-part-handle={part?.grabbable || undefined}
        >
          {props.picture && (
            <PixelThumbnail
              image={props.picture}
              canvasSize={props.pictureCanvas ?? props.canvasSize}
              crop={props.pictureCanvas ? null : props.crop}
              size={celPictureSize}
            />
          )}
        </span>
      )}
      {props.emptyMark && <span className={styles.emptyMark} />}
      {props.lonelyLink && <span className={styles.lonelyLink} />}
      {props.linkStop && <span className={styles.stopBar} />}
      {part?.end && <span className={styles.stopBar} />}
      {part?.label && (
        <span className={styles.partLabel} style={{ maxWidth: part.label.width }}>
          <Diamond size={9} aria-hidden="true" />
          {part.label.name}
        </span>
      )}
      {props.tweenMark === 'last' && <span className={styles.arrowHead} />}
      {props.tweenMark === 'inner' && <span className={styles.tweenDot} />}
      {(props.tweenMark === 'first' || props.tweenMark === 'last') && <span className={styles.keyMark} />}
      {part !== null && part.mismatch > 0 && <span className={styles.warning} data-mismatch={part.mismatch} />}
      {part?.gripStart && <span className={classNames(styles.grip, styles.gripStart)} data-part-grip="from" />}
      {part?.gripEnd && <span className={classNames(styles.grip, styles.gripEnd)} data-part-grip="to" />}
    </div>
  );
});
