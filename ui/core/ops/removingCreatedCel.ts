import { celKey } from '../document/cel';
import type { Document } from '../document/document';
import { retainedBytesOf, type HistoryCommand } from '../document/historyCommand';

/** The wrapper as one small object, as a transaction of many drawings keeps one per drawing. */
class RemovingCreatedCel implements HistoryCommand {
  readonly name: string;
  private created = false;

  constructor(
    private readonly layerId: string,
    private readonly frameId: string,
    private readonly step: HistoryCommand,
    createdAlready: boolean,
  ) {
    this.name = step.name;
    this.created = createdAlready;
  }

  do(document: Document): void {
    // The pixel step stores no cel but its own, so a grown map means it created that one.
    const count = document.cels.size;
    this.step.do(document);
    this.created = document.cels.size > count;
  }

  undo(document: Document): void {
    this.step.undo(document);
    if (this.created) document.cels.delete(celKey(this.layerId, this.frameId));
  }

  retainedBytes(): number {
    return retainedBytesOf(this.step);
  }
}

/**
 * The pixel step made to take away on undo the cel that its do had to
 * create, so that undoing a drawing where no cel was gives back the document
 * as it was, its saved file included. Redo makes the cel again: the pixel
 * step brings it back on the image it first made, so later steps that link
 * to that image still share it. `createdAlready` is for a step recorded after
 * its drawing ran, when the drawing itself made the cel.
 */
export function removingCreatedCel(
  layerId: string,
  frameId: string,
  step: HistoryCommand,
  createdAlready = false,
): HistoryCommand {
  return new RemovingCreatedCel(layerId, frameId, step, createdAlready);
}
